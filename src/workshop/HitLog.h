#pragma once
// HitLog: what the workshop's blades dealt, for its report and its developer panel. Follows the
// DamageProviders it is handed (each with the name of its weapon) from then until it goes; every
// hit records the scaled game time, the weapon, the contact speed and the damage.
//   Recent()    the last RecentCapacity hits, oldest first
//   Speeds(), Damages()   the last PlotCapacity hits' values, oldest first (the plots)
//   totals      hits, damage summed, fastest contact, since the log was made
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "combat/DamageProvider.h"
#include "engine/core/Component.h"

namespace ragduel::workshop {

struct HitRecord {
  double time = 0.0;  // seconds of scaled game time
  std::string weapon;
  float speed = 0.0f;  // m/s at contact
  float damage = 0.0f;
};

class HitLog : public engine::Component {
 public:
  static constexpr std::size_t RecentCapacity = 20;
  static constexpr std::size_t PlotCapacity = 200;

  ~HitLog() override { Unwatch(); }

  // The provider is held weakly.
  void Watch(combat::DamageProvider& provider, std::string weapon);

  const std::deque<HitRecord>& Recent() const { return _recent; }
  const std::vector<float>& Speeds() const { return _speeds; }
  const std::vector<float>& Damages() const { return _damages; }
  int Hits() const { return _hits; }
  float TotalDamage() const { return _totalDamage; }
  float FastestSpeed() const { return _fastest; }

 protected:
  void OnDestroy() override { Unwatch(); }

 private:
  struct Watched {
    engine::Ref<combat::DamageProvider> provider;
    engine::SubscriptionId subscription;
  };
  void Record(const combat::DamageProvider& provider, const std::string& weapon, float damage);
  void Unwatch();

  std::vector<Watched> _watched;
  std::deque<HitRecord> _recent;
  std::vector<float> _speeds;
  std::vector<float> _damages;
  int _hits = 0;
  float _totalDamage = 0.0f;
  float _fastest = 0.0f;
};

}  // namespace ragduel::workshop
