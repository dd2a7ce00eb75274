# Where `cmake --install` and the Debian package put the game (GNU layout under the prefix): the
# programs in bin/, their read-only data (content, generated sounds) in share/ragduel/. The game
# looks for its data at RAGDUEL_DATA_FROM_BINDIR from its own executable's folder, so an install
# can be moved as a whole. Full paths on both sides, so folders given as absolute paths work too.
include(GNUInstallDirs)
set(RAGDUEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ragduel)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_BINDIR}
           OUTPUT_VARIABLE RAGDUEL_DATA_FROM_BINDIR)
set(RAGDUEL_DATA_FROM_BINDIR ${RAGDUEL_DATA_FROM_BINDIR}/ragduel)
