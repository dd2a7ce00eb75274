#pragma once
// The agent toolkit's public header: agents, observations, discrete actions and masks, decision
// requesters, behaviour descriptions and policy models (with their file format), and the PPO
// trainer with its environments and built-in corridor task.
#include "engine/agents/ActionBuffers.h"
#include "engine/agents/ActionMask.h"
#include "engine/agents/Agent.h"
#include "engine/agents/BehaviourDescription.h"
#include "engine/agents/BehaviourParameters.h"
#include "engine/agents/CorridorTask.h"
#include "engine/agents/DecisionRequester.h"
#include "engine/agents/IPolicy.h"
#include "engine/agents/Mlp.h"
#include "engine/agents/PolicyModel.h"
#include "engine/agents/PolicyModelFile.h"
#include "engine/agents/Trainer.h"
#include "engine/agents/TrainingEnvironment.h"
#include "engine/agents/VectorSensor.h"
