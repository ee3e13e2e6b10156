{
 "name": "BIMBeam",
 "roots": [
  {
   "name": "Main Camera",
   "tag": "MainCamera",
   "transform": {
    "position": [
     -4,
     22,
     -40
    ],
    "rotation": [
     30,
     12,
     0
    ],
    "scale": [
     1,
     1,
     1
    ]
   },
   "components": [
    {
     "type": "Camera",
     "fields": {
      "nearClipPlane": 0.3,
      "farClipPlane": 2000
     }
    }
   ]
  },
  {
   "name": "CheckCamera",
   "active": true,
   "transform": {
    "position": [
     0,
     5,
     -20
    ],
    "rotation": [
     15,
     0,
     0
    ],
    "scale": [
     1,
     1,
     1
    ]
   },
   "components": [
    {
     "type": "Camera",
     "fields": {
      "nearClipPlane": 0.1,
      "farClipPlane": 500,
      "depth": 1,
      "cullingMask": 8192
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
       50,
       -30,
       0
      ]
     }
    }
   ]
  }
 ]
}
