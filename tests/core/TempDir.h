#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace zorvik::test {

// A folder in memory where the machine has one, for tests that save files by
// the hundred: without a disk under them the saves are quick, and a killed
// process loses nothing of what reached the page cache.
inline std::filesystem::path memoryBackedFolder()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        static std::mt19937_64 random{std::random_device{}()};
        for (int attempt = 0;; ++attempt) {
            std::error_code error;
            const std::filesystem::path candidate = base / ("zorvik-test-" + std::to_string(random() % 1000000000));
            if (std::filesystem::create_directory(candidate, error)) {
                m_path = candidate;
                return;
            }
            if (attempt == 100)
                throw std::runtime_error("cannot create a temporary folder");
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string p = file(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace zorvik::test
