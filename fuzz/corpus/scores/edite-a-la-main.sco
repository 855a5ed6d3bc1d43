Bruno 12.00 /20
  Durand ,  14.00 /20  
"Emma","9,50 /20"
