#pragma once

// Reading our AVI files back through ffprobe and ffmpeg, the readers every user has.

#include "native/kernels/Pixel.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace pixwright::test {

inline std::string run(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
            out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

inline std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// A folder of its own under the test's temporary folder, removed with everything in it.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path =
            std::filesystem::temp_directory_path() / ("pixwright-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A picture whose every pixel carries the number k in its 15 bits of 5-5-5 colour, plus a
// gradient in the low bits that the conversion drops.
inline WorkBuffer numbered(int w, int h, int k) {
    WorkBuffer b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.pixels[std::size_t(y) * w + x] =
                makePixel(((k >> 10) & 31) << 3 | (x & 7), ((k >> 5) & 31) << 3 | (y & 7),
                          (k & 31) << 3 | ((x + y) & 7));
    return b;
}

// Every frame ffmpeg decodes at a constant 25 frames per second, as 5-5-5 pixels top-down.
// `input` goes before the input file (a seek), `filter` is an optional video filter.
inline std::vector<std::vector<std::uint16_t>> decodeFrames(const std::filesystem::path& avi, int w, int h,
                                                            const std::string& input = "",
                                                            const std::string& filter = "") {
    const std::filesystem::path raw = avi.string() + ".raw";
    // The fps filter shows each picture until the next one's time, as a player does.
    run("ffmpeg -nostdin -v error " + input + " -i " + quoted(avi) + " -vf " +
        (filter.empty() ? "" : filter + ",") +
        "fps=25 -fps_mode passthrough -f rawvideo -pix_fmt rgb555le -y " + quoted(raw));
    std::ifstream in(raw, std::ios::binary);
    std::vector<std::vector<std::uint16_t>> frames;
    std::vector<std::uint16_t> frame(std::size_t(w) * h);
    while (in.read(reinterpret_cast<char*>(frame.data()), std::streamsize(frame.size() * 2)))
        frames.push_back(frame);
    std::filesystem::remove(raw);
    return frames;
}

// The frame a picture should become, computed here independently of the writer.
inline std::vector<std::uint16_t> expectedFrame(const WorkBuffer& pic) {
    std::vector<std::uint16_t> f;
    for (std::uint32_t p : pic.pixels)
        f.push_back(std::uint16_t((redOf(p) >> 3) << 10 | (greenOf(p) >> 3) << 5 | (blueOf(p) >> 3)));
    return f;
}

// The numbers every decoded frame of numbered() pictures carries, read from its top-left pixel.
inline std::vector<int> frameNumbers(const std::filesystem::path& avi, const std::string& input = "") {
    std::vector<int> numbers;
    for (const auto& f : decodeFrames(avi, 1, 1, input, "crop=1:1:0:0")) {
        const std::uint16_t v = f[0];
        numbers.push_back((v >> 10 & 31) | (v >> 5 & 31) << 5 | (v & 31) << 10);
    }
    return numbers;
}

// The number a frame of numbered() carries.
inline int frameNumber(const std::vector<std::uint16_t>& frame) {
    const std::uint16_t v = frame.at(0);
    return (v >> 10 & 31) | (v >> 5 & 31) << 5 | (v & 31) << 10;
}

} // namespace pixwright::test
