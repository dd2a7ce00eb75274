#pragma once
// The public face of engine/puppet.
#include "engine/puppet/HumanoidBuilder.h"
#include "engine/puppet/HumanoidDef.h"
#include "engine/puppet/MuscleHitRelay.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetPose.h"
