"Jean "Jo" Dupont","11,00 /20"
"Jean ""Jo""","9,00 /20"
