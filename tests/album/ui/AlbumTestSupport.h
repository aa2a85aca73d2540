#pragma once

#include "maps/MDBitmap.h"
#include "maps/MDJpeg.h"

#include "TestServices.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <sys/time.h>

// A program folder with the interface sounds, a desktop and a documents folder of the test's
// own, and the services started over them.
struct TAlbumTestProgram {
    TTestProgram t;
    std::string desktop;
    std::string shots; // the screenshot folder, ending with "/"
    TProgramServices* s = nullptr;

    explicit TAlbumTestProgram(bool withSizeList = true) {
        static const char wav[] = "RIFF\x24\0\0\0WAVEfmt ";
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            t.dir.Write(std::string(name) + ".wav", std::string(wav, sizeof wav));
        if (withSizeList)
            t.dir.Write("ImageFileSave.ini", "50 KB\r\n100 KB\r\n");
        t.userFolders.documents = t.dir.Path() + "home/Documents";
        t.userFolders.desktop = t.dir.Path() + "home/Desktop";
        desktop = t.userFolders.desktop + "/";
        shots = t.userFolders.documents + "/マビノギ/スクリーンショット/";
        std::filesystem::create_directories(desktop);
        s = &t.Start();
    }

    // The sounds played since the last call, by their bare names ("Click", "Ok", ...).
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (std::size_t i = seen_; i < t.sound.played.size(); ++i) {
            std::string n = std::filesystem::path(t.sound.played[i]).stem().string();
            names.push_back(n.rfind("YorraPDA", 0) == 0 ? n.substr(8) : n);
        }
        seen_ = t.sound.played.size();
        return names;
    }

  private:
    std::size_t seen_ = 0;
};

// A picture with some structure, so that its JPEG is neither trivial nor noise.
inline TMDBitmap TestPicture(int w, int h, int seed = 0) {
    TMDBitmap b(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.ScanLine(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = static_cast<std::uint8_t>(((x / 7 + y / 5 + seed) % 3) * 100);
        }
    return b;
}

// Pseudo-random pixels: a JPEG of many kilobytes from a small picture.
inline TMDBitmap NoisePicture(int w, int h, unsigned seed) {
    TMDBitmap b(w, h, 24);
    unsigned v = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (std::size_t i = 0; i < b.RowBytes(); ++i) {
            v = v * 1664525u + 1013904223u;
            b.ScanLine(y)[i] = static_cast<std::uint8_t>(v >> 24);
        }
    return b;
}

inline std::time_t LocalSeconds(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A JPEG screenshot modified at the given local time.
inline std::string WriteShot(const std::string& path, std::time_t modified, int w = 320,
                             int h = 200, int seed = 0) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SaveJpegFile(path, TestPicture(w, h, seed), 90);
    const timeval times[2] = {{modified, 0}, {modified, 0}};
    ::utimes(path.c_str(), times);
    return path;
}
