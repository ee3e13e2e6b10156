#pragma once
// Registers the classes of every scene library by name, so that start-up creates each domain's
// real manager and view in its slot. Whatever runs the whole view (the stand-in host, start-up
// tests) calls it before the view starts; start-up waits for every domain manager. Safe to call
// more than once.

void RegisterDomainClasses();
