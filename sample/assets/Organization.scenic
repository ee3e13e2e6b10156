{
  "name": "Organization",
  "roots": []
}