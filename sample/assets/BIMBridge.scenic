{
 "name": "BIMBridge",
 "dependencies": [
  "materials"
 ],
 "roots": [
  {
   "name": "Main Camera",
   "active": true,
   "layer": 0,
   "tag": "MainCamera",
   "transform": {
    "position": [
     0,
     30,
     -90
    ],
    "rotation": [
     0,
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
      "fieldOfView": 50,
      "nearClipPlane": 0.5,
      "farClipPlane": 2000
     }
    }
   ],
   "children": []
  },
  {
   "name": "CheckCamera",
   "active": true,
   "layer": 0,
   "tag": "Untagged",
   "transform": {
    "position": [
     0,
     20,
     -30
    ],
    "rotation": [
     0,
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
      "fieldOfView": 40,
      "depth": 1,
      "cullingMask": 8192,
      "farClipPlane": 500
     }
    }
   ],
   "children": []
  },
  {
   "name": "Lights",
   "active": true,
   "layer": 0,
   "tag": "Untagged",
   "transform": {
    "position": [
     0,
     0,
     0
    ],
    "rotation": [
     0,
     0,
     0
    ],
    "scale": [
     1,
     1,
     1
    ]
   },
   "components": [],
   "children": [
    {
     "name": "Sun",
     "active": true,
     "layer": 0,
     "tag": "Untagged",
     "transform": {
      "position": [
       0,
       0,
       0
      ],
      "rotation": [
       50,
       -30,
       0
      ],
      "scale": [
       1,
       1,
       1
      ]
     },
     "components": [],
     "children": []
    }
   ]
  }
 ]
}
