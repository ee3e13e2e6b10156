{
 "name": "Sim",
 "roots": [
  {
   "name": "Main Camera",
   "tag": "MainCamera",
   "components": [
    {
     "type": "Camera",
     "fields": {
      "fieldOfView": 60,
      "nearClipPlane": 1,
      "farClipPlane": 5000,
      "cullingMask": -1025
     }
    }
   ]
  },
  {
   "name": "Lights",
   "children": [
    {
     "name": "Sun",
     "transform": {
      "rotation": [
       45,
       -40,
       0
      ]
     },
     "components": [
      {
       "type": "Light",
       "fields": {
        "intensity": 1.0
       }
      }
     ]
    }
   ]
  },
  {
   "name": "PathRoot"
  }
 ]
}