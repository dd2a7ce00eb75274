/*
 * Turns each damage event of a watched provider into a record, running totals and two capped plot
 * series. Watch keeps the subscription beside a weak provider reference, so Unwatch cancels only
 * where the provider still exists.
 */
#include "workshop/HitLog.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ragduel::workshop {

namespace {

void PushCapped(std::vector<float>& values, float value, std::size_t capacity) {
  // A full list drops its oldest value first: at capacity 200, the 201st hit leaves 200 values,
  // still oldest first.
  if (values.size() == capacity) values.erase(values.begin());
  values.push_back(value);
}

}  // namespace

void HitLog::Watch(combat::DamageProvider& provider, std::string weapon) {
  combat::DamageProvider* watched = &provider;
  // The callback holds this log by raw pointer, so the subscription must end before the log does;
  // Unwatch sees to that.
  const engine::SubscriptionId id = provider.OnDamageProvided().Subscribe(
      [this, watched, weapon = std::move(weapon)](float damage) { Record(*watched, weapon, damage); });
  _watched.push_back({provider, id});
}

void HitLog::Record(const combat::DamageProvider& provider, const std::string& weapon, float damage) {
  HitRecord record{
      .time = engine::Time::GameTime(), .weapon = weapon, .speed = provider.LastHitSpeed(), .damage = damage};
  ++_hits;
  _totalDamage += damage;
  _fastest = std::max(_fastest, record.speed);
  PushCapped(_speeds, record.speed, PlotCapacity);
  PushCapped(_damages, record.damage, PlotCapacity);
  if (_recent.size() == RecentCapacity) _recent.pop_front();
  _recent.push_back(std::move(record));
}

void HitLog::Unwatch() {
  for (const Watched& watched : _watched)
    if (combat::DamageProvider* provider = watched.provider.Get())
      provider->OnDamageProvided().Unsubscribe(watched.subscription);
  _watched.clear();
}

}  // namespace ragduel::workshop
