#include "progression/InAppManager.h"

void InAppManager::Init() { engine::Object::DontDestroyOnLoad(&gameObject()); }
