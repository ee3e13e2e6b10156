{
 "name": "TrafficAssurance",
 "dependencies": [
  "materials"
 ],
 "roots": [
  {
   "name": "Ground",
   "transform": {
    "position": [
     0,
     -2,
     0
    ],
    "rotation": [
     90,
     0,
     0
    ],
    "scale": [
     3000,
     3000,
     1
    ]
   },
   "components": [
    {
     "type": "MeshSource",
     "fields": {
      "mesh": "Quad",
      "material": "Concrete.mat"
     }
    }
   ]
  },
  {
   "name": "Main Camera",
   "tag": "MainCamera",
   "transform": {
    "position": [
     0,
     400,
     -500
    ],
    "rotation": [
     40,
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
     "fields": {}
    }
   ],
   "children": []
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
  },
  {
   "name": "LineRenderer_Original",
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
   "components": [
    {
     "type": "LineRenderer",
     "fields": {
      "startWidth": 10,
      "endWidth": 10,
      "startColor": [
       0.55,
       0.6,
       0.7,
       1
      ],
      "endColor": [
       0.55,
       0.6,
       0.7,
       1
      ]
     }
    }
   ],
   "children": []
  },
  {
   "name": "LineRenderer_Now",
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
   "components": [
    {
     "type": "LineRenderer",
     "fields": {
      "startWidth": 12,
      "endWidth": 12,
      "startColor": [
       0.1,
       0.85,
       0.35,
       1
      ],
      "endColor": [
       0.1,
       0.85,
       0.35,
       1
      ]
     }
    }
   ],
   "children": []
  },
  {
   "name": "LineRenderer_Block",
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
   "components": [
    {
     "type": "LineRenderer",
     "fields": {
      "startWidth": 12,
      "endWidth": 12,
      "startColor": [
       0.95,
       0.2,
       0.15,
       1
      ],
      "endColor": [
       0.95,
       0.2,
       0.15,
       1
      ]
     }
    }
   ],
   "children": []
  },
  {
   "name": "UI_PathBlock3D",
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
     24,
     24,
     24
    ]
   },
   "components": [
    {
     "type": "MeshSource",
     "fields": {
      "mesh": "Cube",
      "material": "BlockMarker.mat"
     }
    }
   ],
   "children": []
  }
 ]
}