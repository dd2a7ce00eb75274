# Sources a unity build (RAGDUEL_UNITY, ./test.sh's test build) compiles on their own: joined to the
# neighbours of their batch, a file-local name of theirs meets another file's of the same name (or a
# neighbour's `using namespace` makes one of their names ambiguous). A new collision shows as a
# redefinition or ambiguity error in a Unity/unity_N_cxx.cxx unit; list the later file here (or give
# its local names more particular ones).
ragduel_unity_apart(ragduel_engine_agents
  ${PROJECT_SOURCE_DIR}/src/engine/agents/TrainerCheckpoint.cpp)        # Metadata, Version: PolicyModelFile.cpp's
ragduel_unity_apart(ragduel_game_archive
  ${PROJECT_SOURCE_DIR}/src/customization/CustomizationController.cpp   # Record
  ${PROJECT_SOURCE_DIR}/src/equipment/EquipmentsManager.cpp             # Template
  ${PROJECT_SOURCE_DIR}/src/ui/screens/ScreenTemplates.cpp)             # TemplatesRegistered
ragduel_unity_apart(ragduel_scenes
  ${PROJECT_SOURCE_DIR}/src/scenes/FighterSounds.cpp)                   # assets:: after `using namespace engine`
ragduel_unity_apart(test_engine
  ${PROJECT_SOURCE_DIR}/tests/engine/di/ContainerErrorsTest.cpp         # Journal
  ${PROJECT_SOURCE_DIR}/tests/engine/di/InjectTest.cpp)                 # Journal
ragduel_unity_apart(test_game
  ${PROJECT_SOURCE_DIR}/tests/combat/LocomotionAgentTest.cpp            # StepCase
  ${PROJECT_SOURCE_DIR}/tests/combat/LocomotionTest.cpp                 # StepCase
  ${PROJECT_SOURCE_DIR}/tests/customization/CustomizationControllerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/levels/LevelsManagerTest.cpp)             # Records
