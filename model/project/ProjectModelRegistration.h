#pragma once
// Makes the project model's stored classes known to the persistence engine and the undo
// history: the project, image and sub-project records, the model services that create them
// from rows, and the preparation a sub-project needs before it is copied. Called once at
// start-up, before the first project opens.
void RegisterProjectModel();
