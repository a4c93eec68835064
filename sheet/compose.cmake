# The composition of the result sheet: the template layouts, reading template
# bitmaps and writing the values onto them.
target_sources(zorvik_sheet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BitmapFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComposeSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetFileError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SheetTextStyle.cpp
)
