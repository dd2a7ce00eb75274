#pragma once
// engine/assets in one include: the catalogue, operations, references, builders and the system.
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/TemplateBuilders.h"
