# The preview window and its printer dialogs. Its handlers show their errors
# through the main program's message sink, so the library takes the window
# shell from app/.
target_sources(zorvik_sheet PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/QtPrintDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtPrintDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.h
)
target_link_libraries(zorvik_sheet PUBLIC zorvik::shell)
