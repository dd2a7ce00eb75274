# Installs the build into a temporary prefix, checks the layout, and plays one seeded duel with the
# installed game from another folder with RAGDUEL_CONTENT_DIR and RAGDUEL_SOUNDS_DIR unset: its duel
# line and sound count must be the build tree's, with sounds played. Then the installed data is
# moved away: the game must fail clearly instead of reading the source tree, and must play the same
# duel again when RAGDUEL_CONTENT_DIR names the moved folder.
# Usage: cmake -DBUILD_DIR=<build> -DRAGDUEL=<build tree's ragduel> -DICON_SIZES=<sizes>
#              -DMETAINFO=<metainfo file name> -P InstallRun.cmake
execute_process(COMMAND mktemp -d -t ragduel-install-XXXXXX OUTPUT_VARIABLE scratch OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cannot make a temporary folder")
endif()
set(prefix ${scratch}/prefix)
set(elsewhere ${scratch}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})

# fail(<text>...): removes the scratch folder and stops with the texts joined.
function(fail)
  string(CONCAT text ${ARGN})
  file(REMOVE_RECURSE ${scratch})
  message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  fail("cmake --install failed (${code}):\n${output}${errors}")
endif()

# The layout: programs, data, sounds listed by the sound list, desktop entry, icons, metainfo.
set(data ${prefix}/share/ragduel)
set(expected bin/ragduel bin/ragduel-train share/ragduel/catalog.json share/ragduel/fonts/DejaVuSans.ttf
    share/ragduel/fonts/LICENSE-DejaVu.txt share/ragduel/policies/fight.policy share/ragduel/policies/locomotion.policy
    share/ragduel/sounds/sounds.txt share/applications/ragduel.desktop share/metainfo/${METAINFO})
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    fail("the install has no ${file}")
  endif()
endforeach()
file(STRINGS ${data}/sounds/sounds.txt listed)
list(LENGTH listed count)
if(count EQUAL 0)
  fail("the installed sound list is empty")
endif()
foreach(line ${listed})
  string(REGEX MATCH "^[^ \t]+" sound "${line}")
  if(NOT EXISTS ${data}/sounds/${sound})
    fail("the installed sound list names ${sound}, which is not installed")
  endif()
endforeach()
file(GLOB_RECURSE notes ${data}/README.md ${data}/*/README.md)
if(notes)
  fail("developers' notes were installed as game data: ${notes}")
endif()
foreach(size ${ICON_SIZES})
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/ragduel.png)
  if(NOT EXISTS ${icon})
    fail("the install has no ${size}x${size} icon")
  endif()
  # A PNG: its signature, then the header chunk's width and height (big-endian) at bytes 16 and 20.
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 widthHex)
  string(SUBSTRING "${header}" 40 8 heightHex)
  math(EXPR width "0x${widthHex}")
  math(EXPR height "0x${heightHex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("${icon} is not a ${size}x${size} PNG (signature ${signature}, ${width}x${height})")
  endif()
endforeach()

# play(<who> <game> [environment assignments...]): plays the seeded duel from another folder and
# sets `duel` (its duel line) and `sounds` (the summary's sound count); stops when it fails.
function(play who game)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RAGDUEL_CONTENT_DIR --unset=RAGDUEL_SOUNDS_DIR ${ARGN}
                          ${game} --headless --simulate 1 --seed 1
                  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    fail("${who} exited with ${code}:\n${output}${errors}")
  endif()
  string(REGEX MATCH "duel 1: [^\n]*" line "${output}")
  string(REGEX MATCH "summary: [^\n]* sounds=([0-9]+)" summary "${output}")
  if(NOT line OR NOT summary)
    fail("${who}: no duel line or summary in its output:\n${output}")
  endif()
  set(duel "${line}" PARENT_SCOPE)
  set(sounds ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# expect_built_duel(<who> <game> [environment assignments...]): the duel must be the build tree's.
function(expect_built_duel who game)
  play("${who}" ${game} ${ARGN})
  if(NOT duel STREQUAL builtDuel OR NOT sounds EQUAL builtSounds)
    fail("${who} played another duel:\n  build tree: ${builtDuel} sounds=${builtSounds}\n  ${who}: ${duel} sounds=${sounds}")
  endif()
  message(STATUS "${who}: ${duel} sounds=${sounds}")
endfunction()

play("the build tree's game" ${RAGDUEL})
set(builtDuel "${duel}")
set(builtSounds ${sounds})
if(NOT builtSounds GREATER 0)
  fail("the build tree's game played no sounds: ${duel} sounds=${sounds}")
endif()
expect_built_duel("the installed game" ${prefix}/bin/ragduel)

# Without its data the installed game stops, naming the folder, and never reads the source tree.
file(RENAME ${data} ${scratch}/moved)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=RAGDUEL_CONTENT_DIR ${prefix}/bin/ragduel --headless --simulate 1
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(code EQUAL 0 OR NOT errors MATCHES "cannot find the game's data: [^\n]*share/ragduel does not exist")
  fail("an install without its data should fail naming the missing folder, got exit ${code}:\n${output}${errors}")
endif()
expect_built_duel("the installed game with RAGDUEL_CONTENT_DIR set" ${prefix}/bin/ragduel RAGDUEL_CONTENT_DIR=${scratch}/moved)
file(REMOVE_RECURSE ${scratch})
