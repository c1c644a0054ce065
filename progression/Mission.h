#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "progression/MissionProfile.h"

class GameEvents;

// A counted goal over its saved record: the progress is written into the record at once, so a
// mission rebuilt later from the same record goes on where it stopped. The owner registers it
// with a battle's hub while the battle runs.
class Mission {
 public:
  // Works on a record that the caller keeps (a world's unlock missions, a quest slot).
  explicit Mission(MissionProfile& profile) : _profile(&profile) {}
  virtual ~Mission() = default;
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  virtual std::string GetDescription() const = 0;
  virtual std::string GetDescriptionCompact() const { return GetDescription(); }
  virtual void Register(GameEvents& /*gameEvents*/) {}
  virtual void UnRegister(GameEvents& /*gameEvents*/) {}
  virtual std::string ToString() const { return GetDescription(); }

  float Progress() const { return _profile->Progress; }
  float Objective() const { return _profile->Objective; }
  ::MissionType MissionType() const { return _profile->MissionType; }
  // Progress over objective, not clamped. An objective of 0 (or less) gives 0: such a mission
  // has nothing to count and never completes.
  float Progress01() const;
  bool Completed() const { return Progress01() >= 1; }

  void SetObjective(float objective) { _profile->Objective = objective; }
  // Adds to the progress, never past the objective; raises CompletedEvent once, when the
  // progress reaches the objective. Nothing once completed.
  void AddProgress(float amount);
  // "3/15": both numbers in their shortest form.
  std::string GetProgressionText() const;
  // A quarter of the objective, rounded half to even (debug menu).
  void ForceIncreasePogress();

  const MissionProfile& Profile() const { return *_profile; }

  engine::Event<Mission&> CompletedEvent;

 protected:
  // A mission over a record of its own.
  explicit Mission(std::unique_ptr<MissionProfile> own)
      : _ownProfile(std::move(own)), _profile(_ownProfile.get()) {}

  // The shortest text that reads back as the same float ("75", "0.5").
  static std::string FormatNumber(float value);

 private:
  std::unique_ptr<MissionProfile> _ownProfile;
  MissionProfile* _profile;
};
