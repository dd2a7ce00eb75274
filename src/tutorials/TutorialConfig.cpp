/*
 * Teaches the content reader to build tutorial sequences and the configuration that holds them.
 * The field readers fill plain values first, the cross-sequence checks then run over the complete
 * list, and afterwards each sequence is moved into a shared, read-only object. A problem is
 * reported through the reader with the place in the document where it lies.
 */
#include "tutorials/TutorialConfig.h"

#include <map>

#include "engine/json/ContentReader.h"
#include "engine/json/ContentTypes.h"

namespace ragduel::tutorials {

namespace {

using engine::json::ContentReader;

// Stops at the first problem, so one load names one fault. Both maps live across the whole loop,
// so a step id is compared with those of earlier sequences as well as its own.
void CheckSequences(ContentReader& r, const std::vector<TutorialSequence>& sequences) {
  std::map<std::string, std::string> stepPlaces;  // step id -> where it was first authored
  std::map<std::string, std::size_t> sequenceIds;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const std::string place = "_tutorialSequences[" + std::to_string(i) + "]";
    const TutorialSequence& sequence = sequences[i];
    if (sequence.Id().empty()) return r.Fail(place + "._id: expected a non-empty sequence id");
    // A refused emplace leaves the earlier entry in place, so the lookup in the message gives the
    // first user: if sequences 0 and 2 share an id, the failure is at _tutorialSequences[2] and
    // names _tutorialSequences[0].
    if (!sequenceIds.emplace(sequence.Id(), i).second)
      return r.Fail(place + "._id: sequence id \"" + sequence.Id() + "\" is already used by _tutorialSequences[" +
                    std::to_string(sequenceIds[sequence.Id()]) + "]");
    if (sequence.TutorialSteps().empty()) return r.Fail(place + "._tutorialSteps: expected at least one step id");
    for (std::size_t s = 0; s < sequence.TutorialSteps().size(); ++s) {
      const std::string& step = sequence.TutorialSteps()[s];
      const std::string stepPlace = place + "._tutorialSteps[" + std::to_string(s) + "]";
      if (step.empty()) return r.Fail(stepPlace + ": expected a non-empty step id");
      auto [first, added] = stepPlaces.emplace(step, stepPlace);
      if (!added) return r.Fail(stepPlace + ": step id \"" + step + "\" is already used at " + first->second);
    }
  }
}

}  // namespace

// Runs from the initializer of the header's inline constant, which needs a value; the result is
// always true.
bool RegisterTutorialContent() {
  engine::json::ContentTypes::Register<TutorialSequence>("TutorialSequence",
                                                         [](ContentReader& r, TutorialSequence& sequence) {
                                                           r.Field("_id", sequence._id);
                                                           r.Field("_tutorialSteps", sequence._tutorialSteps);
                                                         });
  engine::json::ContentTypes::Register<TutorialConfig>("TutorialConfig", [](ContentReader& r, TutorialConfig& config) {
    r.Field("_tutorialDatabaseKey", config._tutorialDatabaseKey);
    std::vector<TutorialSequence> sequences;
    r.Field("_tutorialSequences", sequences);
    // A failed read may leave fields empty; going on would report those as authoring mistakes on
    // top of the real error.
    if (r.Failed()) return;
    if (config._tutorialDatabaseKey.empty()) return r.Fail("_tutorialDatabaseKey: expected a non-empty key");
    CheckSequences(r, sequences);
    for (auto& sequence : sequences)
      config._tutorialSequences.push_back(std::make_shared<const TutorialSequence>(std::move(sequence)));
  });
  return true;
}

}  // namespace ragduel::tutorials
