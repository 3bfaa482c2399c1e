[36m----------------- C:\SRC\MAIN.C[m
2: int [7;33mmain[m_loop(void);
3: int [7;33mmain[m(void)
5:   return [7;33mmain[m_loop();

[36m----------------- C:\SRC\UTIL\STRUTIL.C[m
2: int [7;33mmain[m_loop(void)

[36m----------------- [README.TXT << C:\ARC\DOCS.LZH][m
1: the [7;33mmain[m job

---------- ‡Œv 5 Œ
