#pragma once
// Registers the GIS overlays: tunnel strips, geology warnings, site cameras and their markers.

void RegisterGisOverlayClasses();
