#pragma once
// Registers the unit tags and the progress summary of the GIS view (modules, presents, panels and
// their bound fields). Called by RegisterGisClasses.

void RegisterGisTagClasses();
