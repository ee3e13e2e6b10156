{
  "name": "GIS",
  "dependencies": ["materials"],
  "roots": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 800, -1800], "rotation": [40, 0, 0]},
     "components": [{"type": "Camera", "fields": {"nearClipPlane": 1, "farClipPlane": 30000, "depth": 0}}]},
    {"name": "Lights", "children": [{"name": "Sun", "transform": {"rotation": [50, -30, 0]},
     "components": [{"type": "Light", "fields": {"intensity": 1.0}}]}]},
    {"name": "Terrain", "transform": {"position": [0, -50, 0]},
     "components": [{"type": "MeshSource", "fields": {"mesh": "Cube", "material": "Concrete.mat"}},
                    {"type": "BoxCollider", "fields": {"center": [0, 41, 0], "size": [6000, 20, 6000]}},
                    {"type": "TerraintGrid", "fields": {}}]}
  ]
}
