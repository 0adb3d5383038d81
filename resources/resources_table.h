// The program's compiled resources (taviro.rc), registered once at start-up before any resource
// is loaded.
#pragma once

void RegisterTaviroResources();
