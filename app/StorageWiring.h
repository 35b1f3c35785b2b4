#pragma once
// The program's storage engine, made here: the records read and written (the persistence
// manager) with the writes kept while their file refuses them. The databases are given it, and
// the project manager is made of it with the settings, the catalogues of image groups and
// keywords and the module state; what the project manager is handed it hands on to its parts and
// to the stored objects of its project. Called once, first thing at start-up. Main thread only.
void MakeStorageEngine();
