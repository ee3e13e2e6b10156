#pragma once
// Registers the project views' classes by name (the organisation chart and the traffic plans:
// managers, views, panels), so that start-up creates them. Safe to call more than once.

void RegisterProjectViewClasses();
