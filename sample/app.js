'use strict';

document.getElementById('set-title').addEventListener('click', () => {
  document.title = document.getElementById('title').value;
});

document.getElementById('popup').addEventListener('click', () => {
  window.open('popup.html', '_blank', 'width=420,height=260');
});

document.getElementById('close').addEventListener('click', () => {
  window.close();
});
