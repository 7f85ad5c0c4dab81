// As the program does once its window is built: the first focus.
document.getElementById('Button1').focus();
