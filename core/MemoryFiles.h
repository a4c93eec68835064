#pragma once

// The files of a program that has no file system of its own: the web page's
// core keeps the project files it opens and saves in memory, and the project
// file's own code reads and writes them through the calls of PlatformFile.h,
// which PlatformFileMemory.cpp implements over these files.
//
// There is one folder, "/", and every file lives directly in it ("/name").

#include <string>

namespace zorvik::platform {

// Puts a file of these bytes at `path`, in place of any file there.
void putMemoryFile(const std::string& path, std::string bytes);

// The bytes of the file at `path`, which is gone afterwards; false, with
// `bytes` left empty, when there is none.
bool takeMemoryFile(const std::string& path, std::string& bytes);

} // namespace zorvik::platform
