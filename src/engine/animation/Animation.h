#pragma once
// The animation module in one include: curves, clips and their loader, blend trees, controllers,
// the Animator component and the pose it publishes.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipLoader.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BlendTree.h"
