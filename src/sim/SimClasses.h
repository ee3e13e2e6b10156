#pragma once
// Puts the site simulation's manager, view and engine parts in the class registry, so start-up
// creates them by name.

void RegisterSimClasses();
