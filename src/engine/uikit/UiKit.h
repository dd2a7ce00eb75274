#pragma once
// The UI toolkit in one include.
#include "engine/uikit/Alignment.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
