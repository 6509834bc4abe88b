// Replaces a reported frame's document with |html|, provided the frame
// still shows the error document it was reported with. Writing a document
// runs the frame's scripts again: the mark tells them it has been shown.
({errorAddress, mark, html}) => {
  if (location.href !== errorAddress || window[mark] !== true)
    return;
  window[mark] = 'shown';
  document.open();
  document.write(html);
  document.close();
  document.adoptedStyleSheets = [];
}
