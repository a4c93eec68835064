#include "SheetPicture.h"
