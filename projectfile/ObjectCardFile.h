#pragma once

#include "ObjectCard.h"

#include <string>

namespace zorvik {

// Where the card of the object in `folder` lies.
std::string ObjectCardPath(const std::string& folder);

// Reads the card file; FileIoError when it cannot be read (FileNotFound when
// the object has none), ObjectCardError when its text is damaged.
ObjectCard ReadObjectCard(const std::string& path);

// The card of the object in `folder`: a new card with every field empty when the
// object has none; raises as ReadObjectCard for a card that cannot be read.
ObjectCard ReadFolderCard(const std::string& folder);

// Writes the card as a project is written: the previous card is replaced only
// by a complete new one, and a failed or killed write leaves it as it was.
void WriteObjectCard(const std::string& path, const ObjectCard& card);

} // namespace zorvik
