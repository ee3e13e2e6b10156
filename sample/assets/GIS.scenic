{
  "name": "GIS",
  "dependencies": ["materials"],
  "roots": [
    {"name": "Terrain", "components": [{"type": "MeshSource", "fields": {"mesh": "Quad"}}]},
    {"name": "Lights", "children": [{"name": "Sun", "transform": {"rotation": [50, -30, 0]}}]}
  ]
}
