# The splash window and the about box, with the pictures they share.
target_sources(morvel_ui PRIVATE
  Splash.cpp Splash.h Splash.ui
  AboutU.cpp AboutU.h AboutU.ui)
target_link_libraries(morvel_ui PUBLIC morvel_widgets)

qt_add_resources(morvel_ui startup_images
  PREFIX /images
  BASE images
  FILES images/artwork.png images/badge.png images/morvel-64.png images/morvel-128.png)
