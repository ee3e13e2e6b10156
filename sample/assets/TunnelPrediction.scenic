{
 "name": "TunnelPrediction",
 "dependencies": [
  "materials"
 ],
 "roots": [
  {
   "name": "Main Camera",
   "tag": "MainCamera",
   "transform": {
    "position": [
     0,
     60,
     -120
    ]
   },
   "components": [
    {
     "type": "Camera"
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
     },
     "components": [
      {
       "type": "Light"
      }
     ]
    }
   ]
  }
 ]
}