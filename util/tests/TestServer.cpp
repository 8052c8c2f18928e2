// Registration entries for the RegisterServer tests: register returns at once, unregister
// outlasts any short wait.
#include <chrono>
#include <thread>

extern "C" long DllRegisterServer() {
    return 0;
}

extern "C" long DllUnregisterServer() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return 0;
}
