{
  "name": "GIS",
  "dependencies": ["materials"],
  "roots": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 800, -1800], "rotation": [40, 0, 0]},
     "components": [{"type": "Camera", "fields": {"nearClipPlane": 1, "farClipPlane": 30000, "depth": 0}}]},
    {"name": "Lights", "children": [{"name": "Sun", "transform": {"rotation": [50, -30, 0]},
     "components": [{"type": "Light", "fields": {"intensity": 1.0}}]}]}
  ]
}
