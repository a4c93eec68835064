/*
 * Keeps an object's card in a file of fixed name in its folder: the text goes through
 * TextLineFile, and ObjectCard parses it on reading.
 */
#include "ObjectCardFile.h"

#include "FileIoError.h"
#include "PlatformFile.h"
#include "TextLineFile.h"

namespace zorvik {

std::string ObjectCardPath(const std::string& folder)
{
    std::string path = folder;
    // An empty folder gets no separator, so the path stays relative instead of pointing at the
    // root.
    if (!path.empty() && !platform::isSeparator(path.back()))
        path += '/';
    return path + std::string(kObjectCardFileName);
}

ObjectCard ReadObjectCard(const std::string& path)
{
    TextLineFile file = TextLineFile::openForReading(path);
    const std::string text = file.ReadBytes(ObjectCard::kMaxSize);
    file.close();
    return ObjectCard::Parse(text);
}

ObjectCard ReadFolderCard(const std::string& folder)
{
    try {
        return ReadObjectCard(ObjectCardPath(folder));
    } catch (const FileIoError& e) {
        // Only a missing file means an empty card; other failures must not pass for one.
        if (e.code() != FileIoError::FileNotFound)
            throw;
    }
    return ObjectCard();
}

void WriteObjectCard(const std::string& path, const ObjectCard& card)
{
    TextLineFile file = TextLineFile::openForWriting(path);
    file.WriteBytes(card.text());
    file.close();
}

} // namespace zorvik
