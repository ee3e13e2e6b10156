#pragma once
// Registers the GIS overview's classes by name (the GIS manager among them), so that start-up
// creates the real manager in its slot. Safe to call more than once.

void RegisterGisClasses();
