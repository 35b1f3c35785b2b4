#pragma once
// Sound files made by the tests: a short tone as a WAV file the desktop's media framework plays.
#include <filesystem>

namespace testsupport {

// `milliseconds` of a quiet square tone as 16-bit mono PCM at 8 kHz.
void WriteToneWav(const std::filesystem::path& path, int milliseconds = 1000);

} // namespace testsupport
