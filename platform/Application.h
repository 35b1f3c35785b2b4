#pragma once
// The process's event loop: windows, timers and work posted to the main thread all run here.
#include <memory>
#include <string>

namespace platform {

class Application {
public:
    // Creates the event loop on the calling thread, which becomes the main thread.
    Application(int& argc, char** argv, const std::string& name, const std::string& version);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until Quit; returns the exit code.
    int Run();
    static void Quit(int exitCode = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
