# The Debian package (cpack -G DEB in the build tree, or scripts/package.sh):
# morvel_<version>_<arch>.deb, with the game and the brain in /usr/games, morvel-record in
# /usr/bin and the data under /usr/share, as Debian lays out its games. Its dependencies are worked
# out by dpkg-shlibdeps from the programs' shared libraries.

# The package's own documents: the copyright file in the machine-readable format and the
# changelog, compressed as Debian wants it (gzip -n: the same bytes from build to build).
set(morvel_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/morvel)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
  COMMAND gzip -9nf ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(morvel_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz DESTINATION ${morvel_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Morvel developers")
set(CPACK_PACKAGE_CONTACT "The Morvel developers <developers@morvel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "k-in-a-row board game against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvel is a k-in-a-row game for the desktop: you play green against the\n\
computer's red on a square board of 3 to 99 cells a side, and whoever first\n\
fills a line of stones in a row, a column or a diagonal wins. Games can be\n\
saved and continued, turns taken back, and the computer is either Morvel's\n\
own simple player, Morvel Master (a strong search engine for every board and\n\
line size) or any Gomocup brain.\n\
\n\
The package also holds pbrain-morvel, the computer player as a Gomocup brain,\n\
morvel-record, a command-line tool for saved games and Piskvork records, and\n\
morvel-match, which plays matches between Gomocup brains.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://morvel.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/PrepareStaging.cmake)
# Installed through DESTDIR, so that the install rules see a staged install and leave the
# desktop's caches to the target system (the packages that own them rebuild them from their
# dpkg file triggers on /usr/share/mime/packages, /usr/share/applications and the icons).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
