        NAM  DEMO
        OPT  LIST
* A COURSE-BOOK PROGRAM, PRINTED STYLE
COUNT   EQU  @17        OCTAL
        ORG  $0000
START   LDA A #COUNT    LOAD
LOOP    DEC A           COUNT DOWN
        BHS  LOOP
        LDX  #TEXT
        STAA 0,X  INDEXED
        JSR  $FD8D      OUTSTO
        FCB  $76, $4F ,%1000
TEXT    FCC  'IT''S'
        FCC  /A;B/  ; COMMENT
        WAI  WAIT
    * INDENTED COMMENT
        END  START
