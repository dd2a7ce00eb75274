#pragma once
// engine/json in one include: the content type registry, the typed reader and the loader.
#include "engine/json/ContentLoader.h"
#include "engine/json/ContentReader.h"
#include "engine/json/ContentTypes.h"
