{
  "name": "Empty",
  "roots": []
}
