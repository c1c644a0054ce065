#include "foundation/Analytics.h"

Analytics& Analytics::Setup() {
  _setUp = true;
  OnBoot();
  return *this;
}

void Analytics::OnBoot() { ++_bootReports; }
