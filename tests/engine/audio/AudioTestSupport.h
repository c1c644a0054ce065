#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"

// An engine stepping 0.1 s frames with a recording back end installed.
struct AudioScene {
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.1};
  engine::RecordingAudioBackend* backend = nullptr;  // owned by the audio system

  AudioScene() {
    auto rec = std::make_unique<engine::RecordingAudioBackend>();
    backend = rec.get();
    engine::AudioSystem::Get().SetBackend(std::move(rec));
  }
  engine::AudioClipPtr Clip(const std::string& path, float length) {
    return engine::ClipLibrary::Get().Register(path, length);
  }
};
