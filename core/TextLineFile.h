#pragma once

#include "ExtendedMath.h"
#include "FileIoError.h"

#include <string>
#include <string_view>

namespace zorvik {

// A text file read or written line by line, in single bytes, with CR LF line
// ends. Every failing operation raises FileIoError.
//
// Writing never touches the file named until close(): the lines go to a new
// file beside it, which replaces the named file only once it is complete and on
// disk. A write that fails, or a file object destroyed before close(), leaves
// the previous file exactly as it was.
class TextLineFile {
public:
    static TextLineFile openForReading(const std::string& path);
    static TextLineFile openForWriting(const std::string& path);

    TextLineFile(TextLineFile&& other) noexcept;
    TextLineFile& operator=(TextLineFile&&) = delete;
    TextLineFile(const TextLineFile&) = delete;
    TextLineFile& operator=(const TextLineFile&) = delete;
    ~TextLineFile();

    // "TRUE" or "FALSE", then the line end.
    void WriteFlagLine(bool flag);
    void WriteTextLine(std::string_view text);
    // Bytes as they are, with no line end: a file in another format that must
    // replace its predecessor as a project file does.
    void WriteBytes(std::string_view bytes);

    // The characters up to the next line end (LF, with or without CR before it),
    // without any CR. At the end of the file: what was read, possibly "". A line
    // longer than kMaxLineLength is cut there and the rest of it skipped.
    std::string ReadTextLine();
    // Skips blanks and control characters (empty lines too), reads one word of
    // at most 64 characters as a number and skips the rest of its line. At the
    // end of the file: 0. A word that is not a number raises "Invalid numeric
    // input".
    Extended ReadNumberLine();
    // The rest of the file as it is, bytes of every value: at most `limit` and
    // one more, so that a caller can tell a file longer than it takes.
    std::string ReadBytes(std::size_t limit);

    // Writes out what is buffered and releases the file; for writing, puts the
    // new file in place of the one named.
    void close();

    static constexpr std::size_t kMaxLineLength = 64 * 1024;

private:
    enum class Mode { Closed, Reading, Writing };

    TextLineFile(int fd, Mode mode, std::string path, std::string temporaryPath);

    int peekByte();
    int getByte();
    void fill();
    void flush();
    void discard() noexcept;
    [[noreturn]] void fail(int error, bool reading) const;

    int m_fd = -1;
    Mode m_mode = Mode::Closed;
    std::string m_path;          // the file named by the caller
    std::string m_temporaryPath; // writing: where the lines go until close()
    std::string m_buffer;
    std::size_t m_position = 0; // reading: next byte in m_buffer
    bool m_atEnd = false;       // reading: end of file or Ctrl-Z seen
};

} // namespace zorvik
