/*
 * Moves text lines and raw bytes between a caller and a file descriptor through one buffer used
 * for both directions. Writers append to it and flush() empties it; readers take bytes from
 * m_position on, and fill() replaces the contents once they are used up. A file opened for writing
 * is a temporary one beside its target, which close() syncs and then puts in the target's place. A
 * save that does not get that far ends in discard(), which removes the temporary file.
 */
#include "TextLineFile.h"

#include "NumberText.h"

#include "PlatformFile.h"

#include <cerrno>
#include <cstdint>
#include <random>

namespace zorvik {

namespace {

constexpr std::size_t kBufferSize = 4096;
constexpr int kEndOfFile = -1;
constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxNumberWord = 64;

std::string temporaryNameFor(const std::string& path)
{
    // Drawn afresh for each name: a generator kept in the process would give a
    // forked copy of it the names its parent gives, and a killed save leaves its
    // file behind under one of them.
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t(device()) << 32) | device();
    const std::size_t start = platform::fileNameStart(path);
    const std::string folder = path.substr(0, start);
    const std::string name = path.substr(start);
    return folder + "." + name + "." + std::to_string(drawn % 1000000000) + ".tmp";
}

} // namespace

TextLineFile::TextLineFile(int fd, Mode mode, std::string path, std::string temporaryPath)
    : m_fd(fd), m_mode(mode), m_path(std::move(path)), m_temporaryPath(std::move(temporaryPath))
{
}

TextLineFile::TextLineFile(TextLineFile&& other) noexcept
    : m_fd(other.m_fd), m_mode(other.m_mode), m_path(std::move(other.m_path)),
      m_temporaryPath(std::move(other.m_temporaryPath)), m_buffer(std::move(other.m_buffer)),
      m_position(other.m_position), m_atEnd(other.m_atEnd)
{
    // Both objects would otherwise close the same descriptor, and the destroyed source could
    // delete the temporary file still in use.
    other.m_fd = -1;
    other.m_mode = Mode::Closed;
}

TextLineFile::~TextLineFile()
{
    discard();
}

TextLineFile TextLineFile::openForReading(const std::string& path)
{
    const int fd = platform::openForReading(path);
    if (fd < 0)
        throw FileIoError::fromErrno(errno, path, true);
    // POSIX lets a folder be opened for reading, so it is refused here. No object owns the
    // descriptor yet, hence the explicit close.
    if (platform::isFolder(fd)) {
        platform::closeFile(fd);
        throw FileIoError(FileIoError::AccessDenied);
    }
    return TextLineFile(fd, Mode::Reading, path, {});
}

TextLineFile TextLineFile::openForWriting(const std::string& path)
{
    if (path.empty() || platform::isSeparator(path.back()))
        throw FileIoError(FileIoError::InvalidFilename);
    const std::string target = platform::replacementTarget(path);
    platform::PathInfo info;
    if (platform::describePath(target, info) == 0) {
        if (info.folder)
            throw FileIoError(FileIoError::AccessDenied);
        // A file the user may not write stays refused, as an in-place write would be.
        if (platform::checkWritable(target) != 0)
            throw FileIoError::fromErrno(errno, target, false);
    } else if (errno != ENOENT) {
        throw FileIoError::fromErrno(errno, target, false);
    }

    // Only a name already taken is worth another draw; attempts 0 to 100 allow 101 names before
    // giving up.
    for (int attempt = 0;; ++attempt) {
        std::string temporary = temporaryNameFor(target);
        const int fd = platform::createExclusive(temporary, info);
        if (fd >= 0)
            return TextLineFile(fd, Mode::Writing, target, std::move(temporary));
        if (errno != EEXIST || attempt == 100)
            throw FileIoError::fromErrno(errno, path, false);
    }
}

void TextLineFile::fail(int error, bool reading) const
{
    throw FileIoError::fromErrno(error, m_path, reading);
}

void TextLineFile::WriteFlagLine(bool flag)
{
    WriteTextLine(flag ? "TRUE" : "FALSE");
}

void TextLineFile::WriteTextLine(std::string_view text)
{
    m_buffer.append(text);
    m_buffer.append("\r\n");
    // A threshold, not a cap: 4090 bytes held plus a 10-character line and its CR LF make 4102,
    // all handed to flush().
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void TextLineFile::WriteBytes(std::string_view bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void TextLineFile::flush()
{
    std::size_t written = 0;
    while (written < m_buffer.size()) {
        // One call may take only part: if 4096 of 5000 bytes go out, the next asks for the 904
        // left.
        const long n = platform::writeSome(m_fd, m_buffer.data() + written, m_buffer.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, false);
        }
        if (n == 0)
            throw FileIoError(FileIoError::DiskFull);
        written += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

void TextLineFile::fill()
{
    // Overwrites the buffer, so callers must have consumed it all. It is grown to give the read
    // room, then cut to the bytes received.
    m_buffer.resize(kBufferSize);
    m_position = 0;
    for (;;) {
        const long n = platform::readSome(m_fd, m_buffer.data(), kBufferSize);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Left at full size, the buffer would pass for 4096 bytes of file data on a later
            // read.
            m_buffer.clear();
            fail(errno, true);
        }
        m_buffer.resize(static_cast<std::size_t>(n));
        if (n == 0)
            m_atEnd = true;
        return;
    }
}

int TextLineFile::peekByte()
{
    if (m_atEnd)
        return kEndOfFile;
    if (m_position >= m_buffer.size()) {
        fill();
        if (m_atEnd)
            return kEndOfFile;
    }
    const char c = m_buffer[m_position];
    if (c == kCtrlZ) {
        // Ctrl-Z ends the file: nothing after it is read.
        m_atEnd = true;
        return kEndOfFile;
    }
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1 and look like the end of
    // the file.
    return static_cast<unsigned char>(c);
}

int TextLineFile::getByte()
{
    const int c = peekByte();
    if (c != kEndOfFile)
        ++m_position;
    return c;
}

std::string TextLineFile::ReadTextLine()
{
    std::string line;
    for (int c = getByte(); c != kEndOfFile && c != '\n'; c = getByte()) {
        if (c == '\r')
            continue; // a CR is never text: it ends a line only as part of CR LF
        if (line.size() < kMaxLineLength)
            line.push_back(static_cast<char>(c));
    }
    return line;
}

std::string TextLineFile::ReadBytes(std::size_t limit)
{
    std::string bytes;
    for (;;) {
        if (m_position < m_buffer.size()) {
            // With a limit of 5000, a first 4096 bytes leave room for 905 more, so the result
            // stops at 5001.
            bytes.append(m_buffer, m_position, limit + 1 - bytes.size());
            m_position = m_buffer.size();
        }
        if (m_atEnd || bytes.size() > limit)
            return bytes;
        fill();
    }
}

Extended TextLineFile::ReadNumberLine()
{
    int c = peekByte();
    // The end value -1 is also below a space, so it has to be tested first.
    while (c != kEndOfFile && c <= ' ') {
        ++m_position;
        c = peekByte();
    }
    if (c == kEndOfFile)
        return 0;

    std::string word;
    while (c != kEndOfFile && c > ' ' && word.size() < kMaxNumberWord) {
        word.push_back(static_cast<char>(c));
        ++m_position;
        c = peekByte();
    }
    const ParsedNumber number = ParseNumber(word);

    // A line end seen by peekByte() is still unread, so this takes it too. A caller that catches
    // the invalid input can then go on with the next line.
    for (c = getByte(); c != kEndOfFile && c != '\n'; c = getByte()) {
    }
    if (!number.ok())
        throw FileIoError(FileIoError::InvalidNumericInput);
    return number.value;
}

void TextLineFile::close()
{
    if (m_mode == Mode::Writing) {
        flush();
        // The contents must be on disk before the replacement, or a power cut could leave the
        // target incomplete. A throw here keeps the mode at Writing, so the destructor still
        // cleans up.
        if (platform::syncFile(m_fd) != 0)
            fail(errno, false);
        const int fd = m_fd;
        // Given up before the call, so that discard() cannot close a number that may already
        // belong to another file.
        m_fd = -1;
        if (platform::closeFile(fd) != 0 && errno != EINTR) {
            const int error = errno;
            discard();
            fail(error, false);
        }
        if (platform::replaceFile(m_temporaryPath, m_path) != 0) {
            const int error = errno;
            discard();
            fail(error, false);
        }
        // The temporary name is gone now; discard() must not try to remove it.
        m_temporaryPath.clear();
        // The new name must outlive a power cut as well as the contents.
        platform::syncFolderOf(m_path);
    } else if (m_fd >= 0) {
        platform::closeFile(m_fd);
        m_fd = -1;
    }
    m_mode = Mode::Closed;
    m_buffer.clear();
}

void TextLineFile::discard() noexcept
{
    // Closes before removing because some systems will not delete an open file.
    if (m_fd >= 0)
        platform::closeFile(m_fd);
    m_fd = -1;
    if (m_mode == Mode::Writing && !m_temporaryPath.empty())
        platform::removeFile(m_temporaryPath);
    m_temporaryPath.clear();
    m_mode = Mode::Closed;
}

} // namespace zorvik
