C:\SRC\MAIN.C(2): int [7;33mmain[m_loop(void);
C:\SRC\MAIN.C(5):   return [7;33mmain[m_loop();
C:\SRC\UTIL\STRUTIL.C 2: int [7;33mmain[m_loop(void)
README   TXT        38  95-03-01  12:00  C:\DOC\
---------- çáåv 3 åè
