#pragma once
// The event loop of a test or benchmark, made from program arguments of its own. Qt keeps a
// reference to the argument count and vector for as long as the loop lives, so they live here,
// ahead of the loop. Header only: the benchmarks use it too.
#include "platform/Application.h"

#include <string>

namespace testsupport {

struct ProgramArguments {
    int argc = 1;
    char program[16] = "orvix-vuzedido";
    char* argv[2] = {program, nullptr};
};

class TestApplication : private ProgramArguments, public platform::Application {
public:
    explicit TestApplication(const std::string& name = "tests", const std::string& version = "1")
        : platform::Application(argc, argv, name, version) {}
};

} // namespace testsupport
