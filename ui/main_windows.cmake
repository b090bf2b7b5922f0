# The main window with its turn cycle, and the new-game dialog.
target_sources(morvel_ui PRIVATE
  MainU.cpp MainU.h MainU.ui
  NewGameU.cpp NewGameU.h NewGameU.ui
  WindowFont.cpp WindowFont.h)
target_link_libraries(morvel_ui PUBLIC morvel_widgets)

# The board's pieces (one strip, indexed by player code) and the dialog's button glyphs.
qt_add_resources(morvel_ui main_window_images
  PREFIX /pieces
  BASE pieces
  FILES pieces/pieces.png pieces/check.png pieces/cross.png)
