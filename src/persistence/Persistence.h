#pragma once
// The persistence module in one include: the save store, its directory lock, the shared data
// registry, its providers, the installers, and the atomic whole-file write the saves use.
#include "persistence/CameraDataProvider.h"
#include "persistence/DataDirectoryLock.h"
#include "persistence/DataManager.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DataProvider.h"
#include "persistence/DatabaseManager.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "persistence/TransformDataProvider.h"
#include "persistence/detail/AtomicFile.h"
